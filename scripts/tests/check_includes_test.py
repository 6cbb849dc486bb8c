#!/usr/bin/env python3
"""Tests of check_includes.py on small trees laid out under the real folder order."""

import io
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stdout, redirect_stderr

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, SCRIPTS)
import check_includes  # noqa: E402

ORDER = os.path.join(SCRIPTS, 'include_order.txt')


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='check_includes_')
        self.addCleanup(shutil.rmtree, self.root)
        # Every folder of the order, each with one header.
        for header in ['foundation/base/errors.h', 'foundation/markup/markup_parser.h',
                       'foundation/tests/scratch_directory.h', 'framework/components/services.h',
                       'sourceanalysis/parsing/delphi_parser.h', 'objectmodel/object_models.h',
                       'objectmodel/ocl/ocl_types.h', 'project/vessaro_project.h',
                       'output/templato/templato_engine.h', 'foundation/qt/qt_host.h',
                       'framework/qt/text_control.h']:
            self.write(header, '#pragma once\n')

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)

    def run_check(self):
        out = io.StringIO()
        with redirect_stdout(out), redirect_stderr(io.StringIO()):
            code = check_includes.main([self.root, '--order', ORDER])
        return code, out.getvalue()

    def test_includes_down_the_order_pass(self):
        self.write('foundation/markup/markup_parser.cpp',
                   '#include "foundation/markup/markup_parser.h"\n#include "foundation/base/errors.h"\n'
                   '#include <string>\n#include "gtest/gtest.h"\n')
        self.write('sourceanalysis/parsing/delphi_parser.cpp',
                   '#include "framework/components/services.h"\n#include "foundation/markup/markup_parser.h"\n')
        self.write('foundation/tests/errors_test.cpp',
                   '#include "foundation/markup/markup_parser.h"\n#include "foundation/tests/scratch_directory.h"\n')
        self.write('objectmodel/ocl/ocl_types.cpp', '#include "objectmodel/object_models.h"\n')
        self.assertEqual(self.run_check(), (0, ''))

    def test_a_planted_upward_include_fails_naming_its_line(self):
        cases = [
            ('foundation/base/errors.cpp', '#include "foundation/markup/markup_parser.h"',
             'in foundation, base may not include markup'),
            ('foundation/base/errors.cpp', '#include "framework/components/services.h"',
             'in /, foundation may not include framework'),
            ('objectmodel/object_models.cpp', '#include "project/vessaro_project.h"',
             'in /, objectmodel may not include project'),
            ('foundation/markup/markup_parser.cpp', '#include "foundation/tests/scratch_directory.h"',
             'in foundation, markup may not include tests'),
            ('project/vessaro_project.cpp', '#include "project/compilers/help_compiler.h"',
             'in project, . may not include compilers'),
        ]
        for path, include, reason in cases:
            with self.subTest(path=path, include=include):
                self.write(path, '// one\n' + include + '\n')
                code, out = self.run_check()
                self.assertEqual(code, 1)
                self.assertIn(f'{path}:2: {include} runs up: {reason}', out)
                os.remove(os.path.join(self.root, path))

    def test_a_test_takes_fixtures_of_its_own_subsystems_tests_only(self):
        self.write('project/tests/outputs_fixture.h', '#pragma once\n')
        self.write('project/qt/tests/window_test.cpp', '#include "project/tests/outputs_fixture.h"\n')
        self.assertEqual(self.run_check(), (0, ''))
        self.write('objectmodel/qt/tests/viewer_test.cpp', '#include "project/tests/outputs_fixture.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('objectmodel/qt/tests/viewer_test.cpp:1: #include "project/tests/outputs_fixture.h" runs up', out)

    def test_qt_headers_are_used_only_by_qt_folders_programs_tools_and_tests(self):
        for path in ['framework/qt/text_control.cpp', 'project/qt/project_window.cpp',
                     'foundation/qt/tests/qt_host_test.cpp', 'app/vessaro/program/vessaro.cpp',
                     'tools/screens.cpp', 'framework/tests/messages_test.cpp']:
            self.write(path, '#include "foundation/qt/qt_host.h"\n')
        self.write('framework/qt/message_grid_window.cpp', '#include "framework/qt/text_control.h"\n')
        self.assertEqual(self.run_check(), (0, ''))
        cases = [
            ('foundation/host/ui_host.cpp', '#include "foundation/qt/qt_host.h"',
             'runs up: in foundation, host may not include qt'),
            ('foundation/foundation.cpp', '#include "foundation/qt/qt_host.h"',
             'runs up: in foundation, . may not include qt'),
            ('framework/messages/message_grid.cpp', '#include "foundation/qt/qt_host.h"',
             'reaches into Qt'),
            ('project/vessaro_project.cpp', '#include "framework/qt/text_control.h"',
             'reaches into Qt'),
            ('framework/qt/text_control.cpp', '#include "project/qt/project_window.h"',
             'runs up: in /, framework may not include project'),
        ]
        for path, include, reason in cases:
            with self.subTest(path=path, include=include):
                self.write(path, include + '\n')
                code, out = self.run_check()
                self.assertEqual(code, 1)
                self.assertIn(f'{path}:1: {include} {reason}', out)
                os.remove(os.path.join(self.root, path))

    def test_new_subfolders_use_lower_layers_without_an_order_line(self):
        self.write('output/rtf/rtf_writer.cpp',
                   '#include "output/templato/templato_engine.h"\n#include "project/vessaro_project.h"\n')
        self.write('project/tasks/task.cpp', '#include "project/vessaro_project.h"\n')
        self.write('objectmodel/ocl/values/value.cpp',
                   '#include "objectmodel/ocl/ocl_types.h"\n#include "objectmodel/object_models.h"\n')
        self.write('output/topics/topic.cpp', '#include "output/rtf/rtf_writer.h"\n')
        self.assertEqual(self.run_check(), (0, ''))

    def test_new_subfolders_may_not_form_a_cycle(self):
        self.write('output/rtf/rtf_writer.h', '#include "output/topics/topic.h"\n')
        self.write('output/topics/topic.h', '#pragma once\n')
        self.write('output/topics/topic.cpp', '#include "output/rtf/rtf_writer.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('closes a cycle in output: ', out)


if __name__ == '__main__':
    unittest.main()

program [#Name];
[#Missing]
